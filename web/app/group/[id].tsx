// One folder.
import { GroupScreen, useIdParam } from '../../lib/places/ui/ContainerScreens';

export default function Route() {
  const id = useIdParam();
  return <GroupScreen key={id} id={id} />;
}
