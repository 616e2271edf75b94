// The body of a sheet: a plain view when embedded in another scroller,
// otherwise its own scroll view.
import type { ReactNode } from 'react';
import { ScrollView, View } from 'react-native';
import { DISMISS_ON_DRAG } from './progressive';

export function SheetScroll({ embedded, flush, children }: { embedded?: boolean; flush?: boolean; children?: ReactNode }) {
  if (embedded) return <View style={{ paddingBottom: flush ? 0 : 14 }}>{children}</View>;
  return (
    <ScrollView keyboardDismissMode={DISMISS_ON_DRAG} keyboardShouldPersistTaps="handled">
      {children}
    </ScrollView>
  );
}
