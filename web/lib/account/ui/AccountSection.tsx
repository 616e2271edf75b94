// The account part of the settings screen: the account sheet and the update row.
import { ScrollView, View } from 'react-native';
import { UpdateRow } from '../../update/UpdateRow';
import { AccountSheet } from './AccountSheet';

export function AccountSection() {
  return (
    <ScrollView style={{ flex: 1, backgroundColor: '#F4F6FA' }} contentContainerStyle={{ alignItems: 'center', padding: 24 }}>
      <View style={{ width: '100%', maxWidth: 520, gap: 16 }}>
        <View style={{ backgroundColor: '#FFFFFF', borderRadius: 16, padding: 20 }}>
          <AccountSheet />
        </View>
        <View style={{ backgroundColor: '#FFFFFF', borderRadius: 16, paddingHorizontal: 20, paddingVertical: 6 }}>
          <UpdateRow />
        </View>
      </View>
    </ScrollView>
  );
}
