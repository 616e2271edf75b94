// One core (its id in the query).
import { CoreScreen, useIdParam } from '../lib/places/ui/ContainerScreens';

export default function Route() {
  const id = useIdParam();
  return <CoreScreen key={id} id={id} />;
}
