// The calculator screen: the panel, scientific in the wide layout when chosen.
import { View } from 'react-native';
import { HeaderIcon, Icon, PageBackground, PageHeader } from '../../kit';
import { useStore } from '../../store/store';
import { useWide } from '../../wide/hooks';
import { CalculatorPanel } from './CalculatorPanel';
import { useScientificChoice } from './scientificChoice';

export function CalculatorScreen() {
  const { t } = useStore();
  const wide = useWide();
  const [sci, setSci] = useScientificChoice();
  const scientific = wide && sci;
  return (
    <PageBackground zoom={false}>
      <PageHeader
        title={t('x128calc.title')}
        typeIcon={<Icon name="calculator-outline" size={26} color="#1C2233" />}
        info={t('x128calc.info')}
        closeX
        right={
          wide ? (
            <HeaderIcon
              name={scientific ? 'contract-outline' : 'expand-outline'}
              label={t(scientific ? 'x128calc.collapse' : 'x128calc.expand')}
              onPress={() => setSci(!scientific)}
            />
          ) : undefined
        }
      />
      <View style={{ flex: 1 }}>
        <CalculatorPanel scientific={scientific} />
      </View>
    </PageBackground>
  );
}
