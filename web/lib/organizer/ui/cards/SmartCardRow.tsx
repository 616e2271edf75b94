// One smart card in a list: its icon, name, open tasks and options.
import { Pressable, Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import type { Category, SmartCard } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { nav } from '../../../wide/nav';
import { cardTypeOf, DONE_CARD_KEYS, SMART_CARD_ICONS } from '../../smartCards';
import { openTasks } from '../../tasks';
import { useDropTarget } from '../dnd/dragTargets';
import { Btn, Glyph } from '../plain';
import { shadeMain } from '../shade';

export function SmartCardRow({ folder, category, onOptions }: { folder: SmartCard; category: Category; onOptions?: () => void }) {
  const { t, state, folderName, categoryColor } = useStore();
  const type = cardTypeOf(state, folder);
  const done = !!folder.doneAt && DONE_CARD_KEYS.includes(type);
  const n = openTasks(state, category.id, folder.id).length;
  const name = folderName(folder);
  const drop = useDropTarget('card:' + folder.id, { categoryId: category.id, folderId: folder.id });
  return (
    <View ref={drop.ref as never} style={{ flexDirection: 'row', alignItems: 'center', gap: 10, backgroundColor: INK.card, borderRadius: 12, borderWidth: drop.over ? 3 : 1, borderColor: drop.over ? '#111111' : '#ECECEC', padding: 10 }}>
      <View style={{ width: 34, height: 34, borderRadius: 9, backgroundColor: shadeMain(folder.color || categoryColor(category)), alignItems: 'center', justifyContent: 'center' }}>
        <Glyph name={done ? 'checkmark' : SMART_CARD_ICONS[type] ?? 'person-add'} color="#FFFFFF" />
      </View>
      <Pressable accessibilityRole="link" aria-label={name} onPress={() => nav.push('/folder/' + folder.id)} style={{ flex: 1 }}>
        <Text numberOfLines={1} style={{ fontSize: 16, fontWeight: '600', color: INK.primary }}>
          {folder.starred ? '\u2605 ' : ''}
          {name}
        </Text>
        <Text style={{ fontSize: 12, color: INK.placeholder }}>{n ? t('folders.tasks', { count: n }) : t('categories.noTasks')}</Text>
      </Pressable>
      {onOptions ? (
        <Btn label={t('menu.options') + ': ' + name} onPress={onOptions} style={{ width: 30, height: 30 }}>
          <Glyph name="ellipsis-vertical" />
        </Btn>
      ) : null}
    </View>
  );
}
