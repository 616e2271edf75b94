// Calculator.
import { CalculatorScreen } from '../lib/calculator/ui/CalculatorScreen';

export default function CalculatorRoute() {
  return <CalculatorScreen />;
}
