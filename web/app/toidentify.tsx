// Documents waiting to be identified. The screen comes with its own module; until then the route draws nothing.
export default function ToIdentifyScreen() {
  return null;
}
