// The account part of the settings screen: the account sheet, the profile row and the update row.
import { View } from 'react-native';
import { UpdateRow } from '../../update/UpdateRow';
import { AccountSheet } from './AccountSheet';
import { ProfileLinkRow } from './ProfileLinkRow';

export function AccountSection() {
  return (
    <View style={{ width: '100%', maxWidth: 520, alignSelf: 'center', gap: 16, paddingVertical: 8 }}>
      <View style={{ backgroundColor: '#FFFFFF', borderRadius: 16, padding: 20 }}>
        <AccountSheet />
      </View>
      <View style={{ backgroundColor: '#FFFFFF', borderRadius: 16, paddingHorizontal: 20, paddingVertical: 6 }}>
        <ProfileLinkRow />
      </View>
      <View style={{ backgroundColor: '#FFFFFF', borderRadius: 16, paddingHorizontal: 20, paddingVertical: 6 }}>
        <UpdateRow />
      </View>
    </View>
  );
}
