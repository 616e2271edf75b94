// What other screens use of the reminder interface: opening the editors.
export { openTaskWhen, openTaskRepeat, openListRepeat, openEditorsForTask, UNROUTINE_DELAY_MS } from '../taskEditors';
export {
  openWhen,
  closeWhen,
  useWhenRequest,
  openRepeat,
  closeRepeat,
  useRepeatRequest,
  type WhenRequest,
  type WhenSaved,
  type RepeatRequest,
  type RepeatPlan,
} from '../editorRequests';
