// Older keys and the keys that hold their texts now. Maps are applied one
// after another in this order, so a key may move more than once.

/** Keys moved to the x148f namespace. */
export const FIXED_ALIASES: Readonly<Record<string, string>> = {
  'settings.recommendMessage': 'x148f.recommendMessage',
  'x145a.zoomCornerHint': 'x148f.zoomCornerHint',
};

/** Moved to x148f only while file bytes are not kept in cloud storage. */
export const FILE_CLOUD_OFF_ALIASES: Readonly<Record<string, string>> = {
  'x150f.filesInfo': 'x148f.filesInfo',
  'x150f.errMissing': 'x148f.errMissing',
  'x150f.guestFiles': 'x148f.guestFiles',
};

/** Fixed supplier keys (the "listTypes.suppliers." prefix is a rule of its own). */
export const SUPPLIER_ALIASES: Readonly<Record<string, string>> = {
  'x101c.docsHead_suppliers': 'x102a.docsHead',
  'x101c.tasksHead_suppliers': 'x102a.tasksHead',
  'screenInfo.card_suppliers': 'x102a.cardInfo',
  'smartCards.types.suppliers': 'x96.supplierCard',
};

const X98_TO_X149D = [
  'statusGuest',
  'guestAccountHint',
  'guestBanner',
  'guestBody_sync',
  'linkedOk',
  'welcomeBody',
  'accountWhy',
  'gateBody',
];

/** Reminder and calendar keys whose texts now live in x159a. */
const X159A: Record<string, string> = {
  'calendar.events': 'x159a.reminders',
  'x129b.addReminder': 'x159a.addReminder',
  'x131s.deleteEvent': 'x131s.deleteReminder',
};

/** Namespace-ordered alias maps; order matters. */
export const PATCH_ALIASES: ReadonlyArray<readonly [string, Readonly<Record<string, string>>]> = [
  ['x149a', { 'x102b.kindCore': 'x149a.kindCore' }],
  [
    'x149d',
    {
      'x148f.recommendMessage': 'x149d.recommendMessage',
      'settings.recommendMessage': 'x149d.recommendMessage',
      ...Object.fromEntries(X98_TO_X149D.map((k) => [`x98.${k}`, `x149d.${k}`])),
    },
  ],
  ['x149f', { 'x99e.deleteBody1': 'x149f.deleteBody1' }],
  [
    'x154a',
    {
      'x151d.info': 'x154a.info',
      'trash.kinds.clock': 'x154a.kindClock',
      'trash.kinds.core': 'x154a.kindCore',
    },
  ],
  ['x158a', { 'x154a.info': 'x158a.info', 'x151d.info': 'x158a.info' }],
  ['x159a', X159A],
  [
    'x167a',
    {
      'cabinets.noCabinets': 'x167a.noCabinets',
      'cabinets.emptyHint': 'x167a.cabinetsEmptyHint',
      'cabinets.info': 'x167a.cabinetsInfo',
      'cabinets.emptyCabinet': 'x167a.emptyCabinet',
      'smartCards.empty': 'x167a.smartCardsEmpty',
      'home.empty': 'x167a.homeEmpty',
    },
  ],
  ['x168a', { 'x149a.info': 'x168a.coreInfo', 'x149a.emptyCore': 'x168a.emptyCore' }],
];
