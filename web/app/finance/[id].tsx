// One finance card's months.
import { FinanceScreen } from '../../lib/organizer/ui/finance/FinanceScreen';
import { useParams } from '../../lib/wide/menu';

export default function FinanceRoute() {
  const p = useParams();
  return <FinanceScreen listId={p.id ?? ''} cardId={p.card} />;
}
