// One smart card.
import { SmartCardScreen } from '../../lib/organizer/ui/cards/SmartCardScreen';
import { useParams } from '../../lib/wide/menu';

export default function FolderScreen() {
  const p = useParams();
  return <SmartCardScreen id={p.id ?? ''} highlightId={p.task} crm={p.crm === '1'} />;
}
