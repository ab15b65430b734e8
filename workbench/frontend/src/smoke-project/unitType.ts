/** The only type of central unit that runs a smoke configuration. */
const SMOKE_CENTRAL_UNIT = "VR2";

/** Whether a central unit that gave this type enquiry holds a smoke configuration. */
export function isSmokeCentralUnit(typeEnquiry: string): boolean {
  return typeEnquiry.startsWith(SMOKE_CENTRAL_UNIT);
}
