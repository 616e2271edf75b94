// The popup every cloud-folder prompt uses: a title bar, a text, optional
// option rows and buttons, and on request a "don't show this again" box.
import { useState } from 'react';
import { Modal, Pressable, ScrollView, Text, View } from 'react-native';
import { useI18n } from '../../i18n/react';
import { useKitShade } from '../../kit/appShade';
import { hoverTip } from '../../kit/hoverTip';
import { useKitDir } from '../../kit/kitDir';
import { SheetIcon } from '../../kit/SheetIcon';
import { PopHeader } from '../../kit/TitleBar';
import { useRegisterModal } from '../../modals/registry';

export interface PromptOption {
  key: string;
  label: string;
  sub?: string;
  icon?: string;
  badge?: string;
  note?: string;
  disabled?: boolean;
  onPress: () => void;
}

export interface PromptButton {
  label: string;
  icon?: string;
  kind?: 'main' | 'plain' | 'danger';
  onPress: (dontShowTicked: boolean) => void;
}

export interface CloudPromptProps {
  visible: boolean;
  title: string;
  icon?: string;
  body?: string;
  options?: PromptOption[];
  buttons?: PromptButton[];
  dontShow?: boolean;
  onClose: () => void;
}

export function CloudPrompt(props: CloudPromptProps) {
  if (!props.visible) return null;
  return <PromptOpen {...props} />;
}

function PromptOpen({ title, icon, body, options, buttons, dontShow, onClose }: CloudPromptProps) {
  const { t } = useI18n();
  const dir = useKitDir();
  const shade = useKitShade();
  const [ticked, setTicked] = useState(false);
  useRegisterModal(true);
  const tick = t('x17cloud.dontShow');
  return (
    <Modal visible transparent animationType="fade" onRequestClose={onClose}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.4)', padding: 16, alignItems: 'center', justifyContent: 'center' }}>
        <View accessibilityRole="dialog" aria-modal aria-label={title}
          style={{ width: '100%', maxWidth: 460, maxHeight: '90%', backgroundColor: '#FFFFFF', borderRadius: 18, overflow: 'hidden' }}>
          <PopHeader title={title} icon={icon} onClose={onClose} closeLabel={t('x17cloud.close')} />
          <ScrollView contentContainerStyle={{ padding: 20, gap: 14 }}>
            {body ? <Text style={{ fontSize: 15, lineHeight: 22, color: '#3A4250', ...dir.text }}>{body}</Text> : null}
            {(options ?? []).map((o) => (
              <Pressable key={o.key} accessibilityRole="button" aria-label={o.label} {...hoverTip(o.label)} disabled={o.disabled} onPress={o.onPress}
                style={{ flexDirection: dir.row, alignItems: 'center', gap: 12, padding: 14, borderRadius: 14, borderWidth: 1, borderColor: '#DDE3EA', opacity: o.disabled ? 0.5 : 1 }}>
                {o.icon ? <SheetIcon name={o.icon} size={26} /> : null}
                <View style={{ flex: 1, gap: 2 }}>
                  <View style={{ flexDirection: dir.row, alignItems: 'center', gap: 8 }}>
                    <Text style={{ fontSize: 16, fontWeight: '700', color: '#1D2430', ...dir.text }}>{o.label}</Text>
                    {o.badge ? <Text style={{ fontSize: 12, fontWeight: '700', color: shade.text, backgroundColor: shade.main, borderRadius: 8, paddingHorizontal: 6, paddingVertical: 1 }}>{o.badge}</Text> : null}
                  </View>
                  {o.sub ? <Text style={{ fontSize: 14, color: '#5D6673', ...dir.text }}>{o.sub}</Text> : null}
                  {o.note ? <Text style={{ fontSize: 13, color: '#8A6D00', ...dir.text }}>{o.note}</Text> : null}
                </View>
                <SheetIcon name={dir.rtl ? 'chevron-back' : 'chevron-forward'} size={20} />
              </Pressable>
            ))}
            {dontShow ? (
              <Pressable accessibilityRole="checkbox" aria-checked={ticked} aria-label={tick} {...hoverTip(tick)} onPress={() => setTicked((v) => !v)}
                style={{ flexDirection: dir.row, alignItems: 'center', gap: 10, minHeight: 36 }}>
                <SheetIcon name={ticked ? 'checkbox' : 'square-outline'} size={22} />
                <Text style={{ fontSize: 15, color: '#1D2430', ...dir.text }}>{tick}</Text>
              </Pressable>
            ) : null}
            {buttons?.length ? (
              <View style={{ flexDirection: dir.row, flexWrap: 'wrap', gap: 10, justifyContent: 'flex-end' }}>
                {buttons.map((b) => {
                  const main = b.kind === 'main';
                  const danger = b.kind === 'danger';
                  return (
                    <Pressable key={b.label} accessibilityRole="button" aria-label={b.label} {...hoverTip(b.label)} onPress={() => b.onPress(ticked)}
                      style={{ flexDirection: dir.row, alignItems: 'center', gap: 8, paddingHorizontal: 16, minHeight: 42, borderRadius: 10,
                        backgroundColor: main ? shade.main : danger ? '#C62828' : '#EEF1F5' }}>
                      {b.icon ? <SheetIcon name={b.icon} size={18} color={main ? shade.text : danger ? '#FFFFFF' : undefined} /> : null}
                      <Text style={{ fontSize: 15, fontWeight: '700', color: main ? shade.text : danger ? '#FFFFFF' : '#1D2430' }}>{b.label}</Text>
                    </Pressable>
                  );
                })}
              </View>
            ) : null}
          </ScrollView>
        </View>
      </View>
    </Modal>
  );
}
