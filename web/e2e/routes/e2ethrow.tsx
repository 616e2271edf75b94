// A screen that fails while the page says so, for the recovery-page scenario.
import { Text } from 'react-native';

export default function ThrowingScreen() {
  if ((window as unknown as { __tlThrow?: boolean }).__tlThrow) throw new Error('e2e screen failure');
  return <Text>screen drawn</Text>;
}
