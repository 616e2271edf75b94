// One list.
import { ListScreen } from '../../../lib/organizer/ui/lists/ListScreen';
import { useParams } from '../../../lib/wide/menu';

export default function CategoryScreen() {
  const p = useParams();
  return <ListScreen id={p.id ?? ''} highlightId={p.task} />;
}
