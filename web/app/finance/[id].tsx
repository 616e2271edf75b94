// One finance card's year (the list in the route, the card as a parameter).
import { FinanceCardScreen } from '../../lib/acct/ui/FinanceCardScreen';
import { useParams } from '../../lib/wide/menu';

export default function FinanceRoute() {
  const p = useParams();
  return <FinanceCardScreen key={(p.id ?? '') + '|' + (p.card ?? '')} listId={p.id ?? ''} cardId={p.card} />;
}
