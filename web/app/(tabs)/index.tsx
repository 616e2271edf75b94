// Home: favourites, recent items, quick bar. The screen comes with its own module; until then the route draws nothing.
export default function HomeScreen() {
  return null;
}
