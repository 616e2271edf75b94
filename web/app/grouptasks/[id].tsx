// All tasks of a folder.
import { GroupTasksScreen, useIdParam } from '../../lib/places/ui/ContainerScreens';

export default function Route() {
  const id = useIdParam();
  return <GroupTasksScreen key={id} id={id} />;
}
