// The writing bars' voice input is the shared dictation control.
export { DictationButton, type DictationCtl as DictationControl } from '../../../speech/ui/DictationButton';
export { dictationLang, joinDictation, micAvailable } from '../../../speech/dictation';
