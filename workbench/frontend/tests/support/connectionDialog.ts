import type { StudioWindow } from "./StudioWindow";

/** Picks an option in one of the dialog's selects, such as "serial-port". */
export async function chooseInConnectionDialog(window: StudioWindow, field: string, option: string) {
  await window.page.locator(`#connection-${field}`).click();
  await window.page.locator(`::-p-xpath(//*[@role="option"][.="${option}"])`).click();
}
