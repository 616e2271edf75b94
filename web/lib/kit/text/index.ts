export * from './fit';
export { measureText, setMeasure, fontOf, cssFont, type FontSpec, type Measure } from './measure';
export * from './FitText';
