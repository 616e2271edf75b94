// The side menu's tree: the user's folders with their lists, then the lists in no folder.
import { Pressable, Text, View } from 'react-native';
import { useStore } from '../store/store';
import { INK } from '../theme/palette';
import { hoverTip } from '../kit/hoverTip';
import { MenuMinProbe } from '../wide/MenuMinProbe';
import { useMenuSelected } from '../wide/menu';
import { nav } from '../wide/nav';
import type { Tab } from '../wide/constants';

const NAME = { fontSize: 16, fontWeight: '600', color: INK.primary } as const;

function Row({ name, path, depth }: { name: string; path: string; depth: number }) {
  const selected = useMenuSelected(path);
  return (
    <Pressable accessibilityRole="link" aria-label={name} aria-current={selected ? 'page' : undefined}
      onPress={() => nav.push(path)} {...hoverTip(name)}
      style={{ paddingVertical: 8, paddingHorizontal: 10, marginStart: depth * 18, borderRadius: 10, backgroundColor: selected ? '#FBF1D9' : 'transparent' }}>
      <Text numberOfLines={1} style={NAME}>{name}</Text>
      <MenuMinProbe text={name} style={NAME} extra={depth * 18 + 20} />
    </Pressable>
  );
}

export function MenuTree({ tab: _tab }: { tab: Tab }) {
  const { state, groupName, categoryName } = useStore();
  const groups = state.groups ?? [];
  const lists = state.categories ?? [];
  const inGroup = new Set(groups.flatMap((g) => g.listIds ?? []));
  const byId = new Map(lists.map((c) => [c.id, c]));
  return (
    <View style={{ gap: 2 }}>
      {groups.map((g) => (
        <View key={g.id}>
          <Row name={groupName(g)} path={'/group/' + encodeURIComponent(g.id)} depth={0} />
          {(g.listIds ?? []).map((id) => {
            const c = byId.get(id);
            return c ? <Row key={id} name={categoryName(c)} path={'/category/' + encodeURIComponent(id)} depth={1} /> : null;
          })}
        </View>
      ))}
      {lists.filter((c) => !inGroup.has(c.id) && !c.hidden).map((c) => (
        <Row key={c.id} name={categoryName(c)} path={'/category/' + encodeURIComponent(c.id)} depth={0} />
      ))}
    </View>
  );
}
