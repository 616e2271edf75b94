// Personal and business profile. The screen comes with its own module; until then the route draws nothing.
export default function ProfileScreen() {
  return null;
}
