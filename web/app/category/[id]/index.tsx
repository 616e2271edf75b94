// One list. The screen comes with its own module; until then the route draws its empty frame.
import { ScreenFrame } from '../../../lib/kit';
import { useStore } from '../../../lib/store/store';
import { useParams } from '../../../lib/wide/menu';

export default function CategoryScreen() {
  const { state, categoryName } = useStore();
  const { id } = useParams();
  const list = state.categories.find((c) => c.id === id);
  return <ScreenFrame title={list ? categoryName(list) : ''} />;
}
