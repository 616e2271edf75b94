// One help page.
import { useParams } from '../../lib/wide/menu';
import { HelpScreen } from '../../lib/help/ui/HelpScreen';

export default function HelpRoute() {
  const p = useParams();
  return <HelpScreen key={p.topic} topic={p.topic} />;
}
