import { createRoot } from 'react-dom/client';
import { Text, View } from 'react-native';

function Root() {
  return (
    <View style={{ flex: 1, alignItems: 'center', justifyContent: 'center' }}>
      <Text>Tallora</Text>
    </View>
  );
}

createRoot(document.getElementById('root')!).render(<Root />);
