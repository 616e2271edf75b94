// One accounting core (its id in the route).
import { AcctCoreScreen } from '../../lib/acct/ui/AcctCoreScreen';
import { useParams } from '../../lib/wide/menu';

export default function Route() {
  const id = useParams().id ?? '';
  return <AcctCoreScreen key={id} id={id} />;
}
