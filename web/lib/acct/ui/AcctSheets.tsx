// The open bookkeeping sheet, by its kind.
import type { AcctSheet } from '../guard';
import { CreateSheet } from './CreateSheet';
import { SetupSheet } from './SetupSheet';
import { ClassesSheet, HiddenSheet, SupplierDocsSheet, SuppliersSheet } from './BookSheets';

export function AcctSheets({ sheet, onClose, onCreated }: { sheet: AcctSheet; onClose: () => void; onCreated: (coreId: string) => void }) {
  switch (sheet.kind) {
    case 'setup':
      return sheet.coreId ? (
        <SetupSheet key={sheet.coreId} coreId={sheet.coreId} onClose={onClose} />
      ) : (
        <CreateSheet mode={sheet.mode ?? 'business'} year={sheet.year} onClose={onClose} onCreated={onCreated} />
      );
    case 'classes':
      return <ClassesSheet coreId={sheet.coreId} onClose={onClose} />;
    case 'suppliers':
      return <SuppliersSheet coreId={sheet.coreId} edit={typeof sheet.edit === 'string' ? sheet.edit : undefined} onClose={onClose} />;
    case 'supplierDocs':
      return <SupplierDocsSheet coreId={sheet.coreId} folderId={sheet.folderId} onClose={onClose} />;
    case 'hidden':
      return <HiddenSheet coreId={sheet.coreId} onClose={onClose} />;
    default:
      return null;
  }
}
