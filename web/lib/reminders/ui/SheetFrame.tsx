// A bottom sheet over the page for the reminder editors and popup: a dimmed
// backdrop, a title bar with a close control, scrolling content and a footer.
// Escape closes the topmost one only.
import { useEffect, useRef, type ReactNode } from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { useRegisterModal } from '../../modals/registry';
import { INK, LINE, MUTED } from './parts';

const stack: number[] = [];
let seq = 0;

export function SheetFrame({
  title,
  subtitle,
  closeLabel,
  onClose,
  footer,
  children,
  width = 520,
  center = false,
  headerStart,
}: {
  title: string;
  subtitle?: string;
  closeLabel: string;
  onClose: () => void;
  footer?: ReactNode;
  children: ReactNode;
  width?: number;
  /** A popup in the middle of the page rather than a sheet at the bottom. */
  center?: boolean;
  headerStart?: ReactNode;
}) {
  useRegisterModal(true);
  const id = useRef(++seq).current;
  const close = useRef(onClose);
  close.current = onClose;
  useEffect(() => {
    stack.push(id);
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape' || stack[stack.length - 1] !== id) return;
      e.preventDefault();
      close.current();
    };
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('keydown', onKey);
      const i = stack.indexOf(id);
      if (i >= 0) stack.splice(i, 1);
    };
  }, [id]);

  return (
    <View style={{ position: 'fixed', top: 0, bottom: 0, start: 0, end: 0, zIndex: 8000, justifyContent: center ? 'center' : 'flex-end', alignItems: 'center' }}>
      <Pressable
        accessibilityRole="none"
        aria-hidden
        tabIndex={-1}
        onPress={onClose}
        style={{ position: 'absolute', top: 0, bottom: 0, start: 0, end: 0, backgroundColor: 'rgba(15,20,25,0.38)' }}
      />
      <View
        role="dialog"
        aria-modal
        aria-label={title}
        style={{
          width: '100%',
          maxWidth: width,
          maxHeight: '92%',
          backgroundColor: '#FFFFFF',
          borderTopLeftRadius: 16,
          borderTopRightRadius: 16,
          borderBottomLeftRadius: center ? 16 : 0,
          borderBottomRightRadius: center ? 16 : 0,
          overflow: 'hidden',
          boxShadow: '0 8px 30px rgba(0,0,0,0.18)',
        }}
      >
        <View style={{ flexDirection: 'row', alignItems: 'center', paddingHorizontal: 16, paddingTop: 14, paddingBottom: 10, borderBottomWidth: 1, borderBottomColor: LINE, gap: 10 }}>
          {headerStart}
          <View style={{ flex: 1 }}>
            <Text role="heading" style={{ fontSize: 18, fontWeight: '700', color: INK }}>
              {title}
            </Text>
            {subtitle ? (
              <Text numberOfLines={2} style={{ fontSize: 13, color: MUTED, marginTop: 2 }}>
                {subtitle}
              </Text>
            ) : null}
          </View>
          <Pressable
            onPress={onClose}
            accessibilityRole="button"
            aria-label={closeLabel}
            title={closeLabel}
            style={{ width: 32, height: 32, borderRadius: 16, backgroundColor: '#F1F3F5', alignItems: 'center', justifyContent: 'center' }}
          >
            <Text style={{ fontSize: 15, color: INK }}>✕</Text>
          </Pressable>
        </View>
        <ScrollView style={{ flexShrink: 1 }} contentContainerStyle={{ paddingHorizontal: 16, paddingVertical: 8 }}>
          {children}
        </ScrollView>
        {footer ? <View style={{ flexDirection: 'row', gap: 10, padding: 12, borderTopWidth: 1, borderTopColor: LINE, justifyContent: 'flex-end' }}>{footer}</View> : null}
      </View>
    </View>
  );
}
