// Trashed documents with their days left, restore and delete for ever.
import { Text, View } from 'react-native';
import { Btn, SectionTitle, confirm } from '../../places/ui/bits';
import { useStore } from '../../store/store';
import { restoreCard } from '../changes';
import { fileDaysLeft, purgeFileCard } from '../add';
import { cardTitle, trashedFiles } from '../queries';
import { setFiles } from '../store';
import { useFiles } from '../useFiles';
import { KindBadge } from './FileCardTile';

export function FilesTrashSection() {
  const st = useStore();
  const files = useFiles();
  const cards = trashedFiles(files);
  if (!cards.length) return null;
  return (
    <View role="list" aria-label={st.t('x150f.trash')} style={{ gap: 6 }}>
      <SectionTitle text={st.t('x150f.trash')} />
      {cards.map((c) => {
        const title = cardTitle(c);
        return (
          <View key={c.id} role="listitem" aria-label={title} style={{ flexDirection: 'row', alignItems: 'center', gap: 10, backgroundColor: '#FFFFFF', borderRadius: 12, padding: 8, opacity: 0.9 }}>
            <KindBadge kind={c.files[0]?.kind ?? 'pdf'} size={36} />
            <View style={{ flex: 1 }}>
              <Text numberOfLines={1} style={{ fontSize: 15, fontWeight: '700', color: '#111827' }}>{title}</Text>
              <Text style={{ fontSize: 12, color: '#6B7280' }}>{st.t('trash.daysLeft', { count: fileDaysLeft(c.deletedAt) })}</Text>
            </View>
            <Btn
              small
              label={st.t('x150f.restore') + ': ' + title}
              text={st.t('x150f.restore')}
              onPress={() => {
                setFiles((s) => restoreCard(s, c.id));
                st.notify(st.t('x150f.restored'), 'refresh', 2000);
              }}
            />
            <Btn
              small
              glyph="trash"
              label={st.t('x150f.deleteForever') + ': ' + title}
              onPress={() => confirm(title, st.t('x150f.deleteForeverQ', { name: title }), st.t('menu.cancel'), st.t('x150f.deleteForever'), () => void purgeFileCard(c.id))}
            />
          </View>
        );
      })}
    </View>
  );
}
