// A list's card: icon, name, open tasks, options; a place tasks can be dropped on.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import type { Category } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { nav } from '../../../wide/nav';
import { listIconName } from '../../lists';
import { isContactList, isSingleCard, hasGeneralTasks } from '../../listTypes';
import { singleFolder } from '../../smartCards';
import { formatDate, openTasks } from '../../tasks';
import { useDropTarget } from '../dnd/dragTargets';
import { Btn, Glyph } from '../plain';
import { shadeMain } from '../shade';
import { ListMenu } from './ListMenu';

export function ListRow({ category, tag }: { category: Category; tag?: string }) {
  const { t, state, categoryName, categoryColor, lang } = useStore();
  const [menu, setMenu] = useState(false);
  const single = isSingleCard(category);
  const card = single ? singleFolder(state, category.id) : undefined;
  const n = openTasks(state, category.id).length;
  const name = categoryName(category);
  // A contact list without general tasks takes no loose task.
  const takes = !(isContactList(category) && !hasGeneralTasks(category)) && !single;
  const drop = useDropTarget('list:' + category.id, { categoryId: takes ? category.id : '' });
  const open = () => nav.push(single && card ? '/folder/' + card.id : '/category/' + category.id);
  return (
    <View ref={(takes ? drop.ref : undefined) as never} style={{ flexDirection: 'row', alignItems: 'center', gap: 10, backgroundColor: INK.card, borderRadius: 14, borderWidth: drop.over ? 3 : 1, borderColor: drop.over ? '#111111' : '#ECECEC', padding: 10 }}>
      <View style={{ width: 36, height: 36, borderRadius: 10, backgroundColor: shadeMain(categoryColor(category)), alignItems: 'center', justifyContent: 'center' }}>
        <Glyph name={listIconName(category)} color="#FFFFFF" />
      </View>
      <Pressable accessibilityRole="link" aria-label={name} title={name} onPress={open} style={{ flex: 1 }}>
        <Text numberOfLines={1} style={{ fontSize: 16, fontWeight: '600', color: INK.primary }}>
          {category.starred ? '\u2605 ' : ''}
          {name}
        </Text>
        <Text numberOfLines={1} style={{ fontSize: 12, color: INK.placeholder }}>
          {[tag, single && card ? t('task.created', { date: formatDate(card.createdAt ?? '', lang) }) : null].filter(Boolean).join(' · ')}
        </Text>
      </Pressable>
      <Text aria-label={t('x99a.tasksTip')} title={t('x99a.tasksTip')} style={{ fontSize: 14, color: INK.placeholder, minWidth: 20, textAlign: 'center' }}>
        {n}
      </Text>
      <Btn label={t('menu.options')} onPress={() => setMenu(true)} style={{ width: 30, height: 30 }}>
        <Glyph name="ellipsis-vertical" />
      </Btn>
      {menu ? <ListMenu category={category} onClose={() => setMenu(false)} /> : null}
    </View>
  );
}
