import { TextInput } from '../rn';
import { MAX_TITLE_CHARS } from '../../../store/initial';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';

export function TaskTitleInput({ value, onChange, onShiftEnter, autoFocus }: { value: string; onChange: (v: string) => void; onShiftEnter?: () => void; autoFocus?: boolean }) {
  const { t } = useStore();
  const label = t('x108c.title');
  return (
    <TextInput
      aria-label={label}
      title={label}
      placeholder={t('x108c.titlePh')}
      value={value}
      autoFocus={autoFocus}
      onChangeText={(v) => onChange(v.replace(/\n/g, ' ').slice(0, MAX_TITLE_CHARS))}
      onKeyPress={(e) => {
        const ne = e.nativeEvent as unknown as { key: string; shiftKey?: boolean };
        if (ne.key === 'Enter' && ne.shiftKey && onShiftEnter) {
          (e as unknown as { preventDefault?: () => void }).preventDefault?.();
          onShiftEnter();
        }
      }}
      onSubmitEditing={() => onShiftEnter?.()}
      style={{ borderBottomWidth: 1, borderColor: INK.border, paddingVertical: 6, paddingHorizontal: 4, fontSize: 15, fontWeight: '600', color: INK.primary } as never}
    />
  );
}
