// The one way of asking for a name: an input with its rules, optional icon choice, and a guard on leaving.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Modal, Pressable, Text, TextInput, View } from 'react-native';
import { useT } from '../i18n';
import { INK } from '../theme/palette';
import { useRegisterModal } from '../modals/registry';
import { useKitShade } from './appShade';
import { hoverTip } from './hoverTip';
import { ListIconPicker } from './IconPicker';
import { useKitDir } from './kitDir';
import { usePopSize } from './popupGeometry';
import { SheetIcon } from './SheetIcon';
import { useStoreMaybe } from './storeMaybe';
import { CARET, FRAME_INPUT, SaveButton, WriteFrame } from './TextEntry';
import { LogoWatermark, PopHeader, PopZoomScroll } from './TitleBar';
import { useLeaveGuard } from './unsavedGuard';

export const BANNER_DELAY_MS = 300;

export interface NameDialogProps {
  visible: boolean;
  title: string;
  placeholder?: string;
  initial?: string;
  confirmLabel?: string;
  onConfirm: (name: string, icon: string) => void;
  /** False: the caller closes the dialog itself (it may refuse and keep what was typed). */
  closeOnConfirm?: boolean;
  onClose: () => void;
  withIcon?: boolean;
  iconLabel?: string;
  initialIcon?: string;
  validate?: (name: string) => string | null | undefined | false;
  taken?: (name: string) => boolean;
  extra?: ReactNode | ((text: string) => ReactNode);
  banner?: { text: string; action: string; onPress: () => void };
  topAction?: { label: string; onPress: () => void };
  maxLength?: number;
  allowEmpty?: boolean;
  topSave?: boolean;
  email?: boolean;
  extraValid?: boolean;
}

/** The error shown for a text and whether it may be confirmed. */
export function nameCheck(text: string, o: Pick<NameDialogProps, 'validate' | 'allowEmpty' | 'extraValid'>): { error: string | null; valid: boolean } {
  const trimmed = text.trim();
  const error = trimmed && o.validate ? o.validate(trimmed) || null : null;
  return { error, valid: (!!o.allowEmpty || trimmed.length > 0) && !error && o.extraValid !== false };
}

export function NameDialog(props: NameDialogProps) {
  if (!props.visible) return null;
  return <NameDialogOpen {...props} />;
}

// Mounted only while visible, so every opening starts from initial.
function NameDialogOpen(p: NameDialogProps) {
  const { title, placeholder, initial = '', confirmLabel, onConfirm, onClose, withIcon, iconLabel, initialIcon = 'list',
    taken, extra, banner, topAction, maxLength = 40, topSave, email, closeOnConfirm } = p;
  const t = useT();
  const dir = useKitDir();
  const shade = useKitShade();
  const pop = usePopSize();
  const store = useStoreMaybe();
  const [text, setText] = useState(initial);
  const [icon, setIcon] = useState(initialIcon);
  useRegisterModal(true);
  const { error, valid } = nameCheck(text, p);
  const dirty = text !== initial || (!!withIcon && icon !== initialIcon);

  const latest = useRef({ text, icon, valid });
  latest.current = { text, icon, valid };
  const confirm = () => {
    const l = latest.current;
    if (!l.valid) return;
    const name = l.text.trim();
    const go = () => { onConfirm(name, l.icon); if (closeOnConfirm !== false) onClose(); };
    if (taken?.(name)) {
      if (store) store.askDuplicate(t, name, go);
      else go();
    } else go();
  };
  const close = useLeaveGuard(dirty, onClose, confirm);

  const input = useRef<{ focus?: () => void } | null>(null);
  useEffect(() => {
    if (withIcon) return undefined;
    const id = setTimeout(() => input.current?.focus?.(), 0);
    return () => clearTimeout(id);
  }, [withIcon]);

  const cancelLabel = t('menu.cancel');
  const okLabel = confirmLabel ?? t('settings.save');
  const buttons = topSave ? null : (
    <>
      <View style={{ flex: 1 }} />
      <Pressable accessibilityRole="button" aria-label={cancelLabel} accessibilityLabel={cancelLabel} onPress={close} {...hoverTip(cancelLabel)}
        style={{ paddingHorizontal: 14, minHeight: 38, justifyContent: 'center', borderRadius: 10 }}>
        <Text style={{ fontSize: 15, fontWeight: '700', color: INK.primary }}>{cancelLabel}</Text>
      </Pressable>
      <Pressable accessibilityRole="button" aria-label={okLabel} accessibilityLabel={okLabel} disabled={!valid}
        accessibilityState={{ disabled: !valid }} onPress={confirm} {...hoverTip(okLabel)}
        style={{ paddingHorizontal: 16, minHeight: 38, justifyContent: 'center', borderRadius: 10, backgroundColor: shade.main, opacity: valid ? 1 : 0.4 }}>
        <Text style={{ fontSize: 15, fontWeight: '800', color: shade.text }}>{okLabel}</Text>
      </Pressable>
    </>
  );
  const label = placeholder ?? title;
  return (
    <Modal visible transparent animationType="fade" onRequestClose={close}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.35)', padding: 16, alignItems: 'center', justifyContent: 'center' }}>
        <View accessibilityRole="dialog" aria-label={title} aria-modal
          style={{ width: pop.width, height: pop.height, backgroundColor: INK.card, borderRadius: 20, overflow: 'hidden' }}>
          <LogoWatermark />
          <PopHeader title={title} onClose={close} closeLabel={cancelLabel} zoom />
          <PopZoomScroll style={{ flex: 1 }}>
            <View style={{ padding: 20, gap: 14 }}>
              {topSave ? <SaveButton onPress={confirm} disabled={!valid} style={{ marginTop: 0 }} /> : null}
              {banner ? (
                <Pressable accessibilityRole="button" aria-label={banner.text + '. ' + banner.action} {...hoverTip(banner.action)}
                  onPress={() => { onClose(); setTimeout(banner.onPress, BANNER_DELAY_MS); }}
                  style={{ backgroundColor: shade.soft, borderWidth: 1.5, borderColor: shade.main, borderRadius: 12, padding: 12, gap: 4 }}>
                  <Text style={{ fontSize: 15, fontWeight: '600', color: INK.primary, ...dir.text }}>{banner.text}</Text>
                  <Text style={{ fontSize: 14, fontWeight: '700', color: shade.ink, ...dir.text }}>{banner.action}</Text>
                </Pressable>
              ) : null}
              {topAction ? (
                <Pressable accessibilityRole="button" aria-label={topAction.label} {...hoverTip(topAction.label)}
                  onPress={() => { topAction.onPress(); onClose(); }}
                  style={{ flexDirection: dir.row, alignItems: 'center', gap: 12 }}>
                  <View style={{ width: 34, height: 34, borderRadius: 17, backgroundColor: shade.main, alignItems: 'center', justifyContent: 'center' }}>
                    <SheetIcon name="add" size={22} color={shade.text} />
                  </View>
                  <Text style={{ flex: 1, fontSize: 16, fontWeight: '800', color: INK.primary, ...dir.text }}>{topAction.label}</Text>
                  <SheetIcon name={dir.rtl ? 'chevron-back' : 'chevron-forward'} size={20} />
                </Pressable>
              ) : null}
              <WriteFrame buttons={buttons}>
                <TextInput ref={input as never} value={text} onChangeText={setText} placeholder={placeholder}
                  placeholderTextColor={INK.placeholder} maxLength={maxLength} aria-label={label} accessibilityLabel={label}
                  onSubmitEditing={confirm} blurOnSubmit={false} {...CARET}
                  {...(email ? { keyboardType: 'email-address', inputMode: 'email', autoCapitalize: 'none', autoCorrect: false, spellCheck: false } : {})}
                  style={{ ...FRAME_INPUT, fontSize: 17, color: INK.primary, paddingHorizontal: 14, paddingVertical: 12, ...dir.input }} />
              </WriteFrame>
              {error ? <Text accessibilityRole="alert" style={{ fontSize: 14, fontWeight: '700', color: INK.danger, ...dir.text }}>{error}</Text> : null}
              {withIcon ? (
                <>
                  {iconLabel ? <Text style={{ fontSize: 14, fontWeight: '700', color: INK.primary, ...dir.text }}>{iconLabel}</Text> : null}
                  <ListIconPicker value={icon} onChange={setIcon} />
                </>
              ) : null}
              {typeof extra === 'function' ? extra(text) : extra}
            </View>
          </PopZoomScroll>
        </View>
      </View>
    </Modal>
  );
}
