// Shared items, members, invitations.
import { SharedScreen } from '../lib/shares/ui/SharedScreen';
import { useParams } from '../lib/wide/menu';

export default function SharedRoute() {
  const p = useParams();
  return <SharedScreen invite={p.invite} />;
}
