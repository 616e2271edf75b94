// A bench screen that opens the shared sheets and dialogs, for the browser scenarios.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { itemMenu } from '../../lib/alerts/itemMenu';
import { showAlert } from '../../lib/alerts/queue';
import { ColorChoice, InfoLine, NameDialog, OptionRow, OptionsSheet, SectionLabel, ShowItemButton } from '../../lib/kit';

function Button({ label, onPress, at }: { label: string; onPress: () => void; at?: Record<string, unknown> }) {
  return (
    <Pressable accessibilityRole="button" aria-label={label} onPress={onPress}
      style={{ padding: 10, borderWidth: 1, borderColor: '#999', borderRadius: 8, ...(at ?? {}) }}>
      <Text>{label}</Text>
    </Pressable>
  );
}

export default function SheetsBench() {
  const [sheet, setSheet] = useState(false);
  const [mini, setMini] = useState(false);
  const [down, setDown] = useState(false);
  const [name, setName] = useState(false);
  const [saved, setSaved] = useState<string>('');
  const card = itemMenu({ info: { title: 'Groceries', body: 'Milk, bread and eggs for the week.' } });
  return (
    <View style={{ flex: 1, padding: 20, gap: 12 }}>
      <Text testID="bench-result">{saved || 'nothing yet'}</Text>
      <View style={{ flexDirection: 'row', gap: 12, flexWrap: 'wrap' }}>
        <Button label="Open sheet" onPress={() => setSheet(true)} />
        <Button label="New name" onPress={() => setName(true)} />
        <Button label="Ask" onPress={() => showAlert('Delete the list?', 'The tasks go to the trash.', [{ text: 'Keep', style: 'cancel' }, { text: 'Delete', style: 'destructive', onPress: () => setSaved('deleted') }])} />
      </View>
      <Pressable accessibilityRole="button" aria-label="Groceries card" {...card} onPress={() => {}}
        style={{ padding: 16, borderRadius: 12, backgroundColor: '#FFF6D6', alignSelf: 'flex-start' }}>
        <Text>Groceries</Text>
      </Pressable>
      <Button label="End sheet" onPress={() => setSheet(true)} at={{ position: 'absolute', right: 20, top: 300 }} />
      <OptionsSheet visible={sheet} title="List options" onClose={() => { setSheet(false); setMini(false); setDown(false); }}
        mini={{ on: mini, toggle: () => setMini(!mini), down, setDown }}>
        <SectionLabel>Colour</SectionLabel>
        <ColorChoice value="blue" onSave={(k) => setSaved('colour ' + k)} />
        <OptionRow icon="pencil-outline" label="Rename" onPress={() => { setSheet(false); setTimeout(() => setName(true), 400); }} />
        <OptionRow icon="star-outline" label="Starred" selected onPress={() => {}} />
        <OptionRow icon="trash-outline" label="Delete" danger onPress={() => {}} />
        <ShowItemButton kind="list" onPress={() => {}} />
        <InfoLine title="Colours" body="A list's colour shows on its card and in the menu." />
      </OptionsSheet>
      <NameDialog visible={name} title="New list" placeholder="List name" confirmLabel="Add" withIcon={false}
        validate={(n) => (n.length > 20 ? 'At most 20 characters' : null)} taken={(n) => n === 'Work'}
        onConfirm={(n) => setSaved('name ' + n)} onClose={() => setName(false)} />
    </View>
  );
}
