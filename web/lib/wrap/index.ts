export { GENERAL_NAME_KEY, hierarchyKey811, wrap811, wrapCabinetId, wrapGroupId } from './wrap';
export { HierarchyWrapRunner } from './HierarchyWrapRunner';
