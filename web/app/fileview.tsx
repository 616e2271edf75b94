// One document in the viewer.
import { FileViewScreen } from '../lib/files/ui/FileViewScreen';
import { useParams } from '../lib/wide/menu';

export default function FileViewRoute() {
  const { id } = useParams();
  return <FileViewScreen id={id ?? ''} />;
}
