import * as z from "zod";

/** The action of a connection that has no function. It counts as both an input and an output action. */
export const NO_ACTION = "";

export const InputActionSchema = z.enum([
  "Standby Input",
  "Fire Alarm Input",
  "Damper Function Test Input",
  "Damper Close Input",
  "Damper Open Input",
  "Reset Detector Input",
  "Damper Error Input",
  "Force Open Input",
  "Detector Normal Operation Input",
  NO_ACTION,
]);
export type InputAction = z.infer<typeof InputActionSchema>;

export const OutputActionSchema = z.enum([
  "Standby Output",
  "Fire Alarm Output",
  "Damper Function Test Output",
  "Damper Close Output",
  "Damper All Closed Output",
  "Damper Open Output",
  "Damper All Open Output",
  "Detector Service Output",
  "Damper Error Output",
  "Detector Error Output",
  "Force Open Output",
  "Communication Error Output",
  NO_ACTION,
]);
export type OutputAction = z.infer<typeof OutputActionSchema>;

export type ConnectionAction = InputAction | OutputAction;

export function isInputAction(text: string): text is InputAction {
  return InputActionSchema.options.some((action) => action === text);
}

export function isOutputAction(text: string): text is OutputAction {
  return OutputActionSchema.options.some((action) => action === text);
}

/** The actions that the central unit carries out without user logic, by the kind of their record in its image. */
export const comListIoTypeToAction = {
  communication_failure_output: "Communication Error Output",
  damper_failure_output: "Damper Error Output",
  exercise_input: "Damper Function Test Input",
  exercise_output: "Damper Function Test Output",
  fire_input: "Fire Alarm Input",
  fire_output: "Fire Alarm Output",
} as const satisfies Record<string, ConnectionAction>;
export type ComlistIoType = keyof typeof comListIoTypeToAction;
