// Setting, changing or switching off the lock code, one step at a time.
import { useEffect, useRef, useState } from 'react';
import { Modal, Pressable, Text, View } from 'react-native';
import { ActivityIndicator } from '../../account/ui/parts';
import { useI18n } from '../../i18n/react';
import { useKitShade } from '../../kit/appShade';
import { hoverTip } from '../../kit/hoverTip';
import { usePopSize } from '../../kit/popupGeometry';
import { PopHeader, PopZoomScroll } from '../../kit/TitleBar';
import { useRegisterModal } from '../../modals/registry';
import { clearLock, CODE_MAX, CODE_MIN, setLockCode, validCode, verifyLockCode } from '../lock';
import { CodeInput } from './CodeInput';

export type LockMode = 'on' | 'off' | 'change';
type Step = 'current' | 'new' | 'confirm';
const STEPS: Record<LockMode, Step[]> = { on: ['new', 'confirm'], off: ['current'], change: ['current', 'new', 'confirm'] };
const TITLES: Record<Step, string> = { current: 'lock.currentTitle', new: 'lock.newTitle', confirm: 'lock.confirmTitle' };

export function LockCodeDialog({ mode, onClose, onDone }: { mode: LockMode | null; onClose: () => void; onDone: (mode: LockMode) => void }) {
  if (!mode) return null;
  return <CodeDialogOpen key={mode} mode={mode} onClose={onClose} onDone={onDone} />;
}

function CodeDialogOpen({ mode, onClose, onDone }: { mode: LockMode; onClose: () => void; onDone: (mode: LockMode) => void }) {
  const { t } = useI18n();
  const shade = useKitShade();
  const pop = usePopSize();
  useRegisterModal(true);
  const steps = STEPS[mode];
  const [index, setIndex] = useState(0);
  const [code, setCode] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const first = useRef('');
  const step = steps[index];
  const last = index === steps.length - 1;

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') onClose(); };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose]);

  const next = () => { setError(''); setCode(''); setIndex((i) => i + 1); };
  const submit = () => {
    if (busy) return;
    if (!validCode(code)) {
      setError(t('lock.short', { min: CODE_MIN, max: CODE_MAX }));
      return;
    }
    setBusy(true);
    setTimeout(async () => {
      try {
        if (step === 'current') {
          if (!(await verifyLockCode(code))) {
            setError(t('lock.wrong'));
            setCode('');
            return;
          }
          if (mode === 'off') {
            clearLock();
            onDone(mode);
            return;
          }
          next();
        } else if (step === 'new') {
          first.current = code;
          next();
        } else if (code !== first.current) {
          first.current = '';
          setCode('');
          setError(t('lock.mismatch'));
          setIndex(steps.indexOf('new'));
        } else {
          await setLockCode(code);
          onDone(mode);
        }
      } finally {
        setBusy(false);
      }
    }, 30);
  };

  const title = t(TITLES[step]);
  const cancel = t('lock.cancel');
  const go = t(last ? 'lock.save' : 'lock.next');
  return (
    <Modal visible transparent animationType="fade" onRequestClose={onClose}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.4)', padding: 16, alignItems: 'center', justifyContent: 'center' }}>
        <View accessibilityRole="dialog" aria-modal aria-label={title}
          style={{ width: pop.width, height: pop.height, backgroundColor: '#FFFFFF', borderRadius: 18, overflow: 'hidden' }}>
          <PopHeader title={title} onClose={onClose} closeLabel={cancel} zoom />
          <PopZoomScroll style={{ flex: 1 }}>
            <View style={{ padding: 20, gap: 14 }}>
              {step === 'new' ? <Text style={{ fontSize: 15, color: '#5D6673', textAlign: 'center' }}>{t('lock.newBody', { min: CODE_MIN, max: CODE_MAX })}</Text> : null}
              <CodeInput key={step + index} value={code} onChange={setCode} onSubmit={submit} autoFocus />
              {error ? <Text role="alert" style={{ fontSize: 15, color: '#C62828', textAlign: 'center' }}>{error}</Text> : null}
              <View style={{ flexDirection: 'row', gap: 10, justifyContent: 'flex-end' }}>
                <Pressable accessibilityRole="button" aria-label={cancel} {...hoverTip(cancel)} onPress={onClose}
                  style={{ paddingHorizontal: 16, minHeight: 42, justifyContent: 'center', borderRadius: 10, backgroundColor: '#EEF1F5' }}>
                  <Text style={{ fontSize: 15, fontWeight: '700', color: '#1D2430' }}>{cancel}</Text>
                </Pressable>
                <Pressable accessibilityRole="button" aria-label={go} {...hoverTip(go)} onPress={submit}
                  style={{ paddingHorizontal: 18, minHeight: 42, justifyContent: 'center', borderRadius: 10, backgroundColor: shade.main, flexDirection: 'row', gap: 8, alignItems: 'center' }}>
                  {busy ? <ActivityIndicator size="small" color={shade.text} /> : null}
                  <Text style={{ fontSize: 15, fontWeight: '800', color: shade.text }}>{go}</Text>
                </Pressable>
              </View>
            </View>
          </PopZoomScroll>
        </View>
      </View>
    </Modal>
  );
}
