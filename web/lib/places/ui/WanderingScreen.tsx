// Independent lists: every list in no folder, arranged by dragging.
import { reorderCategories, wanderingLists } from '../../organizer/lists';
import { useStore } from '../../store/store';
import { Btn, Empty, PlaceScreen } from './bits';
import { reorderIds, type DragPayload, type DropInfo } from './drag';
import * as ops from './ops';
import { ListRow } from './rows';

export const WANDERING_HREF = '/wandering';

export function WanderingScreen() {
  const st = useStore();
  const lists = wanderingLists(st.state);
  const drop = (targetId: string) => (p: DragPayload, info: DropInfo) => {
    if (p.kind !== 'list') return;
    const ids = wanderingLists(st.store.getSnapshot().state).map((l) => l.id);
    if (!ids.includes(p.id)) return;
    st.update((s) => reorderCategories(s, reorderIds(ids, p.id, targetId, info.after)));
  };
  return (
    <PlaceScreen
      back
      title={st.t('wandering.title')}
      badge={st.t('wandering.badge')}
      info={st.t('wandering.hint') + (lists.length ? '' : '\n\n' + st.t('wandering.empty'))}
      buttons={<Btn label={st.t('home.newList')} glyph="add" onPress={() => ops.newList(st)} />}
    >
      {lists.map((l) => <ListRow key={l.id} list={l} o={{ scope: 'wandering' }} onDrop={drop(l.id)} />)}
      {lists.length ? null : <Empty text={st.t('wandering.empty')} />}
    </PlaceScreen>
  );
}
