// The state document and its record types. Collection names are older than the
// words on screen: categories = lists, groups = folders, cabinets = drawers,
// folders = smart cards. Records link by id, never by nesting.
//
// Every record type allows unknown fields ([key: string]: unknown) because a
// document written by a newer or older build must survive a load and a save
// with its unknown fields unchanged.

/** ISO-8601 text in UTC with milliseconds and "Z" (24 characters). */
export type IsoTime = string;
/** Local date-time to the minute: "YYYY-MM-DDTHH:MM", no zone. */
export type DueStamp = string;

export type ListTypeKey =
  | 'clients'
  | 'leads'
  | 'patients'
  | 'marketing'
  | 'purchasing'
  | 'courses'
  | 'shopping'
  | 'general'
  | 'econTrack'
  | 'newClient'
  | 'newPatient'
  | 'newLead'
  | 'inbox'
  | 'suppliers';

export type KitKey = 'business' | 'clinic' | 'home' | 'education' | 'project' | 'empty';

export interface FinanceCardRef {
  id: string;
  name: string;
  archivedAt?: IsoTime;
  [key: string]: unknown;
}

/** A list (collection `categories`). */
export interface Category {
  id: string;
  name?: string;
  /** List type key; absent for a plain user list (other keys survive from older documents). */
  defaultKey?: ListTypeKey | string;
  suffix?: string;
  icon: string;
  customIcon?: string;
  color?: string;
  order: number;
  usedAt?: IsoTime;
  recentHiddenAt?: IsoTime;
  onHome: boolean;
  hidden?: boolean;
  coreHidden?: boolean;
  isInbox?: boolean;
  recurring?: boolean;
  copyOf?: string;
  starred?: boolean;
  archivedAt?: IsoTime;
  archivedIn?: string;
  acctKey?: string;
  fcards?: FinanceCardRef[];
  financeMode?: 'business' | 'personal';
  contactsManual?: boolean;
  /** Local only, never synced. */
  shareId?: string;
  /** Local only, never synced. */
  shared?: boolean;
  /** Legacy mark read by old-version migrations. */
  pinned?: boolean;
  [key: string]: unknown;
}

/** Contact (and course) fields of a smart card. */
export interface ClientFields {
  name?: string;
  phone?: string;
  email?: string;
  address?: string;
  notes?: string;
  website?: string;
  name2?: string;
  phone2?: string;
  email2?: string;
  field?: string;
  courseName?: string;
  lecturer?: string;
  semester?: string;
  startDate?: string;
  durationMonths?: string;
  details?: string;
  [key: string]: unknown;
}

export type CardType = 'clients' | 'leads' | 'patients' | 'suppliers';

/** A smart card (collection `folders`). */
export interface SmartCard {
  id: string;
  categoryId: string;
  name: string;
  ownName?: string;
  order: number;
  client?: ClientFields;
  followClient?: boolean;
  cardType?: CardType | string;
  contactGroupId?: string;
  builtinKey?: string;
  acctKind?: string;
  doneAt?: IsoTime;
  usedAt?: IsoTime;
  recentHiddenAt?: IsoTime;
  starred?: boolean;
  color?: string;
  coreHidden?: boolean;
  createdAt: IsoTime;
  archivedAt?: IsoTime;
  archivedIn?: string;
  /** Dropped at load; older documents carry them. */
  onHome?: boolean;
  alsoIn?: string[];
  /** Local only, never synced. */
  shareId?: string;
  shared?: boolean;
  notVia?: unknown;
  [key: string]: unknown;
}

/** A folder (collection `groups`). */
export interface Group {
  id: string;
  name: string;
  /** "mine" for a user folder, else a kit key. */
  builtinKey?: 'mine' | KitKey | string;
  suffix?: string;
  ownName?: string;
  listIds: string[];
  lockedIds?: string[];
  hiddenIds?: string[];
  pinIds?: string[];
  color?: string;
  order: number;
  usedAt?: IsoTime;
  recentHiddenAt?: IsoTime;
  starred?: boolean;
  fromKit?: boolean;
  archivedAt?: IsoTime;
  archivedIn?: string;
  shareId?: string;
  shared?: boolean;
  [key: string]: unknown;
}

/** A drawer (collection `cabinets`). */
export interface Cabinet {
  id: string;
  name: string;
  order: number;
  groupIds: string[];
  usedAt?: IsoTime;
  starred?: boolean;
  builtinKey?: string;
  recentHiddenAt?: IsoTime;
  archivedAt?: IsoTime;
  archivedIn?: string;
  shareId?: string;
  shared?: boolean;
  [key: string]: unknown;
}

/** A core; accounting cores carry further descriptor fields. */
export interface Core {
  id: string;
  name: string;
  order: number;
  cabinetIds: string[];
  groupIds: string[];
  listIds: string[];
  usedAt?: IsoTime;
  starred?: boolean;
  recentHiddenAt?: IsoTime;
  archivedAt?: IsoTime;
  archivedIn?: string;
  shareId?: string;
  shared?: boolean;
  [key: string]: unknown;
}

export interface TaskStep {
  id: string;
  text: string;
  done: boolean;
  [key: string]: unknown;
}

export interface TaskUpdate {
  id: string;
  at: IsoTime;
  text: string;
  by?: string;
  name?: string;
  [key: string]: unknown;
}

export interface TaskLogEntry {
  at: IsoTime;
  /** Action word. */
  a: string;
  by?: string;
  name?: string;
  s?: string;
  [key: string]: unknown;
}

/** Repetition rules; their shape belongs to the repeat-rule module. */
export type RepeatRule = Record<string, unknown>;

/** The reminder fields a task keeps aside while it sits in a repeating list. */
export interface OwnAlerts {
  due?: DueStamp;
  repeat?: RepeatRule;
  alertKeys?: string[] | string;
  alertCustom?: unknown[];
  dueBy?: string;
  [key: string]: unknown;
}

export interface Task {
  id: string;
  categoryId: string;
  folderId?: string;
  text: string;
  title?: string;
  important: boolean;
  done: boolean;
  doneAt?: IsoTime;
  doneBy?: string;
  reopenedAt?: IsoTime;
  createdAt: IsoTime;
  createdBy?: string;
  createdByName?: string;
  editedAt?: IsoTime;
  order: number;
  color?: string;
  supplierId?: string;
  steps?: TaskStep[];
  updates?: TaskUpdate[];
  log?: TaskLogEntry[];
  due?: DueStamp;
  dueBy?: string;
  alertKeys?: string[] | string;
  alertCustom?: unknown[];
  alertAck?: DueStamp | unknown;
  alertSnooze?: unknown;
  alertsOff?: boolean;
  repeat?: RepeatRule;
  occ?: Record<string, 'done' | 'skipped' | 'archived' | 'deleted'>;
  listAnchor?: boolean;
  ownAlerts98?: OwnAlerts;
  listClosedUntil?: unknown;
  /** Local only, never synced. */
  shareCat?: unknown;
  tr17?: unknown;
  archivedAt?: IsoTime;
  archivedIn?: string;
  shareId?: string;
  shared?: boolean;
  [key: string]: unknown;
}

export interface FinanceEntry {
  id: string;
  listId: string;
  /** Absent means the list's main card "main". */
  cardId?: string;
  kind: 'income' | 'expense';
  /** Category key, or "c:" and a user label. */
  type: string;
  amount: number;
  note: string;
  date: string;
  [key: string]: unknown;
}

export interface ContactGroup {
  id: string;
  categoryId: string;
  name: string;
  createdAt: IsoTime;
  [key: string]: unknown;
}

/** Legacy supplier record, turned into a supplier card once the store is ready. */
export interface Supplier {
  id: string;
  name: string;
  contact?: string;
  phone?: string;
  email?: string;
  address?: string;
  field?: string;
  createdAt?: IsoTime;
  card?: boolean;
  [key: string]: unknown;
}

/** Diary pages, card journals, card notes and calendar events, told apart by folderId. */
export interface JournalEntry {
  id: string;
  folderId?: string;
  text?: string;
  createdAt?: IsoTime;
  updatedAt?: IsoTime;
  title?: string;
  crm?: boolean;
  by?: string;
  byName?: string;
  due?: DueStamp;
  [key: string]: unknown;
}

/** The records of one trashed list. */
export interface ListBundle {
  category: Category;
  folders: SmartCard[];
  contactGroups: ContactGroup[];
  entries: FinanceEntry[];
  tasks: Task[];
  groupIds: string[];
  journal: JournalEntry[];
  [key: string]: unknown;
}

export type TrashKind = 'list' | 'group' | 'folder' | 'contactGroup' | 'tasks' | 'core' | 'event' | 'clock';

export interface TrashEntry {
  /** "tr_" + time in base 36 + five random base-36 characters. */
  id: string;
  deletedAt: IsoTime;
  kind: TrashKind | string;
  title: string;
  list?: ListBundle;
  group?: Group;
  groupLists?: ListBundle[];
  folder?: { folder: SmartCard; tasks: Task[]; journal: JournalEntry[]; [key: string]: unknown };
  contactGroup?: { group: ContactGroup; folderIds: string[]; [key: string]: unknown };
  tasks?: Task[];
  core?: Core;
  coreBundle?: { cabinets: Cabinet[]; groups: Group[]; lists: ListBundle[]; [key: string]: unknown };
  event?: JournalEntry;
  clock?: { run?: unknown; preset?: unknown; alarm?: unknown; [key: string]: unknown };
  [key: string]: unknown;
}

export type ShareRole = 'owner' | 'edit' | 'view';

export interface ShareMember {
  uid: string;
  role: ShareRole;
  name?: string;
  email?: string;
  auto?: string;
  admin?: boolean;
  [key: string]: unknown;
}

/** A share this user takes part in, with the user's own role. */
export interface ShareRecord {
  id: string;
  kind: 'list' | 'group' | 'cabinet' | string;
  rootId: string;
  owner?: string;
  role: ShareRole;
  members?: ShareMember[];
  admins?: string[];
  task?: string;
  parent?: string;
  got?: boolean;
  createdAt?: number;
  [key: string]: unknown;
}

export interface FinanceTypes {
  income: string[];
  expense: string[];
  [key: string]: unknown;
}

/** Flat settings record; a missing field means its default. */
export interface AppSettings {
  name: string;
  language: string | null;
  background: string;
  homeShowAll: boolean;
  sharedShown: boolean;
  sharedOnHome: boolean;
  importantReminder: boolean;
  dailyTip: boolean;
  soundsOn: boolean;
  reminderTime: string;
  gender?: 'm' | 'f';
  pageBg?: string;
  dingSound?: string;
  notifySound?: string;
  taskAlerts?: unknown;
  /** Comma-joined. */
  alertKeys?: string;
  alertAm?: string;
  alertPm?: string;
  alertAmOn?: boolean;
  alertPmOn?: boolean;
  laterMinutes?: number;
  holidaySets?: unknown;
  popupSince?: unknown;
  calendarView?: string;
  calendarShow?: unknown;
  calendarAlt?: unknown;
  calendarWeekStart?: unknown;
  calendarLastList?: string;
  welcomeDone?: boolean;
  nameAskedAt?: IsoTime | number;
  nameNever?: boolean;
  settingsVisited?: boolean;
  lastTipDate?: string;
  tipIndex?: number;
  tipShown?: unknown;
  /** A count. */
  inboxIntroSeen?: number;
  inboxIntroOff?: boolean;
  /** The voice memo's wave colour, 0 to 2 (older states kept a flag). */
  micWaves?: number | boolean;
  /** Item keys. */
  favOrder?: string[];
  favPins?: string[];
  favStarColor?: string;
  homeOrder?: string[];
  allListsOrder?: string[];
  taskViewOrder?: Record<string, string[]>;
  taskPlace?: unknown;
  listsView?: 'recent' | 'field';
  recentClearedAt?: IsoTime;
  sharedListsOrder?: string[];
  sharedGroupsOrder?: string[];
  sharedPings?: unknown;
  sharedSeen?: unknown;
  sharedViewedAt?: unknown;
  pingsV?: unknown;
  shareBase?: unknown;
  /** The signed-in user's id. */
  accountUid?: string;
  financeTypes?: FinanceTypes;
  nameCleanup111?: IsoTime;
  scrollModePhone?: unknown;
  scrollModeTablet?: unknown;
  [key: string]: unknown;
}

export interface ResetBackup {
  at: IsoTime;
  data: unknown;
  [key: string]: unknown;
}

export interface AppState {
  version: number;
  categories: Category[];
  folders: SmartCard[];
  groups: Group[];
  cabinets: Cabinet[];
  cores?: Core[];
  tasks: Task[];
  entries: FinanceEntry[];
  contactGroups: ContactGroup[];
  suppliers: Supplier[];
  journal: JournalEntry[];
  trash: TrashEntry[];
  settings: AppSettings;
  shares?: ShareRecord[];
  lastResetAt?: IsoTime;
  prefs?: Record<string, string>;
  clockSync?: Record<string, unknown>;
  resetBackup?: ResetBackup;
  [key: string]: unknown;
}

/** Collections of records that carry an id. */
export type CollectionName =
  | 'categories'
  | 'groups'
  | 'cabinets'
  | 'contactGroups'
  | 'entries'
  | 'folders'
  | 'tasks'
  | 'trash'
  | 'suppliers'
  | 'journal'
  | 'cores';

/** A record with an id, as any collection holds. */
export interface IdRecord {
  id: string;
  [key: string]: unknown;
}

/** Item keys: "c:" list, "g:" folder, "k:" drawer, "f:" card, "q:" core, "i:" file card, "t:" task. */
export type ItemKey = string;
