// The store's notice as a dark bar near the bottom of the page.
import React from 'react';
import { Text, View } from 'react-native';
import { useStoreMaybe } from '../kit/storeMaybe';
import { SheetIcon } from '../kit/SheetIcon';

export function NoticeToast() {
  const notice = useStoreMaybe()?.notice;
  if (!notice) return null;
  const n = notice as { text: string; icon?: string };
  return (
    <View
      pointerEvents="none"
      testID="notice-toast"
      style={{ position: 'absolute', left: 24, right: 24, bottom: 110, zIndex: 9000, backgroundColor: '#1C2733', borderRadius: 14, paddingHorizontal: 18, paddingVertical: 14, flexDirection: 'row', alignItems: 'center', justifyContent: 'center', gap: 8 }}
    >
      {n.icon ? <SheetIcon name={n.icon} size={18} color="#FFFFFF" /> : null}
      <Text style={{ color: '#FFFFFF', fontSize: 15, fontWeight: '600', textAlign: 'center' }}>{n.text}</Text>
    </View>
  );
}
