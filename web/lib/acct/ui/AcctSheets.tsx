// The open bookkeeping sheet, by its kind.
import type { AcctSheet } from '../guard';
import { CreateSheet } from './CreateSheet';
import { SetupSheet } from './SetupSheet';

export function AcctSheets({ sheet, onClose, onCreated }: { sheet: AcctSheet; onClose: () => void; onCreated: (coreId: string) => void }) {
  switch (sheet.kind) {
    case 'setup':
      return sheet.coreId ? (
        <SetupSheet key={sheet.coreId} coreId={sheet.coreId} onClose={onClose} />
      ) : (
        <CreateSheet mode={sheet.mode ?? 'business'} year={sheet.year} onClose={onClose} onCreated={onCreated} />
      );
    default:
      return null;
  }
}
