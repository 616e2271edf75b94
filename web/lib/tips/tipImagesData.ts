// Written by scripts/tip-pictures.py from the pictures it made; do not edit by hand.
import type { TipImages } from './tipImages';

export const TIP_IMG_DATA: TipImages = {
  en: {
    desktop: {
      1: [{ src: '/assets/assets/tips168/en/desktop/tip01-1.7e6a895a0f50.webp', w: 116, h: 116 }, { src: '/assets/assets/tips168/en/desktop/tip01-2.f074196275a7.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip01-3.07277e8ace2f.webp', w: 960, h: 630 }],
      2: [{ src: '/assets/assets/tips168/en/desktop/tip02-1.77fb379dbd9f.webp', w: 116, h: 116 }, { src: '/assets/assets/tips168/en/desktop/tip02-2.ef34896c5dce.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip02-3.2305ff9ef9aa.webp', w: 960, h: 630 }],
      3: [{ src: '/assets/assets/tips168/en/desktop/tip03-1.535b1bedd202.webp', w: 152, h: 116 }, { src: '/assets/assets/tips168/en/desktop/tip03-2.7d2677c8fa40.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip03-3.8224090a78a1.webp', w: 960, h: 630 }],
      4: [{ src: '/assets/assets/tips168/en/desktop/tip04-1.3715b544c083.webp', w: 116, h: 116 }, { src: '/assets/assets/tips168/en/desktop/tip04-2.0fcd11bd57f5.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip04-3.f40390080da3.webp', w: 960, h: 630 }],
      5: [{ src: '/assets/assets/tips168/en/desktop/tip05-1.499c20208b74.webp', w: 116, h: 116 }, { src: '/assets/assets/tips168/en/desktop/tip05-2.d36239cf12a2.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip05-3.18bbe0738245.webp', w: 960, h: 630 }],
      6: [{ src: '/assets/assets/tips168/en/desktop/tip06-1.c858712ef110.webp', w: 92, h: 92 }, { src: '/assets/assets/tips168/en/desktop/tip06-2.2a78015f59a1.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip06-3.482488bddf85.webp', w: 960, h: 630 }],
      7: [{ src: '/assets/assets/tips168/en/desktop/tip07-1.157dc4416fda.webp', w: 116, h: 116 }, { src: '/assets/assets/tips168/en/desktop/tip07-2.d0afca4c2b35.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip07-3.4c73f0fc2cc1.webp', w: 960, h: 630 }],
      8: [{ src: '/assets/assets/tips168/en/desktop/tip08-1.55becc6b40da.webp', w: 116, h: 116 }, { src: '/assets/assets/tips168/en/desktop/tip08-2.e09399b9cb34.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip08-3.20c3892631e4.webp', w: 960, h: 630 }],
      9: [{ src: '/assets/assets/tips168/en/desktop/tip09-1.993a9747116b.webp', w: 116, h: 116 }, { src: '/assets/assets/tips168/en/desktop/tip09-2.2bb574d911b7.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip09-3.0a10a2601b8e.webp', w: 960, h: 630 }],
      10: [{ src: '/assets/assets/tips168/en/desktop/tip10-1.0d35136c5e99.webp', w: 96, h: 80 }, { src: '/assets/assets/tips168/en/desktop/tip10-2.b697c3919b24.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip10-3.b3cdff0787ed.webp', w: 960, h: 630 }],
      11: [{ src: '/assets/assets/tips168/en/desktop/tip11-1.d47b76b9f4e5.webp', w: 96, h: 96 }, { src: '/assets/assets/tips168/en/desktop/tip11-2.b22ab3045588.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip11-3.b3cdff0787ed.webp', w: 960, h: 630 }],
      12: [{ src: '/assets/assets/tips168/en/desktop/tip12-1.a9be6dc51fba.webp', w: 92, h: 92 }, { src: '/assets/assets/tips168/en/desktop/tip12-2.2017d7a75d87.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip12-3.bca84e6fd376.webp', w: 960, h: 630 }],
      13: [{ src: '/assets/assets/tips168/en/desktop/tip13-1.90b365f66200.webp', w: 92, h: 92 }, { src: '/assets/assets/tips168/en/desktop/tip13-2.c1cd843639a7.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip13-3.ae2ee5f0598a.webp', w: 960, h: 630 }],
      14: [{ src: '/assets/assets/tips168/en/desktop/tip14-1.826c0cd80a3e.webp', w: 92, h: 92 }, { src: '/assets/assets/tips168/en/desktop/tip14-2.ccf129e3724f.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip14-3.47e903aaf702.webp', w: 960, h: 630 }],
      15: [{ src: '/assets/assets/tips168/en/desktop/tip15-1.31cd597d1215.webp', w: 92, h: 92 }, { src: '/assets/assets/tips168/en/desktop/tip15-2.a2f3d48a160d.webp', w: 960, h: 630 }, { src: '/assets/assets/tips168/en/desktop/tip15-3.17ab7dba5b10.webp', w: 960, h: 630 }],
    },
    phone: {
      1: [{ src: '/assets/assets/tips168/en/phone/tip01-1.59b8553b608f.webp', w: 116, h: 116 }, { src: '/assets/assets/tips168/en/phone/tip01-2.82bf6a11f299.webp', w: 720, h: 1519 }, { src: '/assets/assets/tips168/en/phone/tip01-3.a81f3d2cea0d.webp', w: 720, h: 1519 }],
    },
  },
};
