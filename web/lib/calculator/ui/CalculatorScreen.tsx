// The calculator screen: the panel, scientific in the wide layout when chosen.
import { View } from 'react-native';
import { useStore } from '../../store/store';
import { useWide } from '../../wide/hooks';
import { nav } from '../../wide/nav';
import { BarButton, ScreenBar } from '../../clocks/ui/ScreenBar';
import { CalculatorPanel } from './CalculatorPanel';
import { useScientificChoice } from './scientificChoice';

export function CalculatorScreen() {
  const { t } = useStore();
  const wide = useWide();
  const [sci, setSci] = useScientificChoice();
  const scientific = wide && sci;
  return (
    <View style={{ flex: 1, backgroundColor: '#FFFFFF' }}>
      <ScreenBar title={t('x128calc.title')} onClose={() => nav.back()} closeLabel={t('x128calc.close')}>
        {wide && (
          <BarButton
            label={t(scientific ? 'x128calc.collapse' : 'x128calc.expand')}
            icon={scientific ? 'contract-outline' : 'expand-outline'}
            onPress={() => setSci(!scientific)}
          />
        )}
      </ScreenBar>
      <CalculatorPanel scientific={scientific} />
    </View>
  );
}
