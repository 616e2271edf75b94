// The report of an accounting core (its id in the query).
import { AcctReportScreen } from '../lib/acct/ui/AcctReportScreen';
import { useParams } from '../lib/wide/menu';

export default function Route() {
  const id = useParams().id ?? '';
  return <AcctReportScreen key={id} id={id} />;
}
