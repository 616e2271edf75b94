// One drawer.
import { CabinetScreen, useIdParam } from '../../lib/places/ui/ContainerScreens';

export default function Route() {
  const id = useIdParam();
  return <CabinetScreen key={id} id={id} />;
}
