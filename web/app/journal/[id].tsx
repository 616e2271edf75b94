// The journal of one card.
import { CardJournalScreen } from '../../lib/journal/ui/CardJournalScreen';
import { useParams } from '../../lib/wide/menu';

export default function JournalRoute() {
  const p = useParams();
  return <CardJournalScreen id={p.id ?? ''} />;
}
