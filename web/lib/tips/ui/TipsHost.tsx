// Keeps the tips popup ready and lets the header's tips row open it.
import { useEffect, useState } from 'react';
import { setHeaderOpener } from '../../kit/frame/actions';
import { TipsCarousel } from './TipsCarousel';

export function TipsHost() {
  const [open, setOpen] = useState(false);
  useEffect(() => {
    setHeaderOpener('tips', () => setOpen(true));
    return () => setHeaderOpener('tips', null);
  }, []);
  return <TipsCarousel visible={open} onClose={() => setOpen(false)} />;
}
