// @vitest-environment jsdom
import "@/i18n";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { Accordion, BaseDialog, Dialog, DialogContent, InputText, Select } from ".";

afterEach(cleanup);

test("a text field reports every edit, marks what breaks its pattern, and trims when left", () => {
  const [onChange, onError] = [vi.fn(), vi.fn()];
  const messages = { errorMessage: "Digits only", warningMessage: "Careful" };
  render(<InputText regex={/^\d+$/} trim onChange={onChange} onError={onError} {...messages} />);
  const field = screen.getByRole<HTMLInputElement>("textbox");
  const message = () => screen.getByText(/^\*/).textContent;
  expect(message()).toBe("*Careful");

  fireEvent.change(field, { target: { value: " 12 " } });
  expect(message()).toBe("*Digits only");
  fireEvent.blur(field);
  expect([field.value, message()]).toEqual(["12", "*Careful"]);
  expect(onChange.mock.calls.map(([text]) => text)).toEqual([" 12 ", "12"]);
  expect(onError.mock.calls).toEqual([[true], [false]]);
});

test("a text field keeps its text against a refused edit, and says why until it is left", () => {
  const onChange = vi.fn();
  const refusal = (text: string) => (text.includes("#") ? "No hashes" : undefined);
  render(
    <InputText refusal={refusal} accepts={(text) => text.length < 4} errorMessage="Too long" onChange={onChange} />,
  );
  const field = screen.getByRole<HTMLInputElement>("textbox");
  const message = () => screen.queryByText(/^\*/)?.textContent;

  fireEvent.change(field, { target: { value: "ab" } });
  fireEvent.change(field, { target: { value: "ab#" } });
  expect([field.value, message()]).toEqual(["ab", "*No hashes"]);
  fireEvent.change(field, { target: { value: "abcd" } });
  expect([field.value, message()]).toEqual(["abcd", "*No hashes"]);
  fireEvent.blur(field);
  expect(message()).toBe("*Too long");
  expect(onChange.mock.calls.map(([text]) => text)).toEqual(["ab", "abcd"]);
});

test("a select chooses by typing while closed, and Escape closes its list but not the dialog around it", () => {
  const [onChange, onOpenChange] = [vi.fn(), vi.fn()];
  const options = ["Open", "Closed"].map((label, value) => ({ label, value }));
  render(
    <BaseDialog open onOpenChange={onOpenChange}>
      <DialogContent>
        <Select options={options} value={undefined} onChange={onChange} />
      </DialogContent>
    </BaseDialog>,
  );
  const field = screen.getByRole("combobox");
  fireEvent.keyDown(field, { key: "c" });
  expect(onChange.mock.calls).toEqual([[1]]);

  fireEvent.mouseDown(field);
  fireEvent.keyDown(screen.getByRole("listbox"), { key: "Escape" });
  expect(screen.queryByRole("listbox")).toBeNull();
  expect(onOpenChange).not.toHaveBeenCalled();
});

test("a message dialog orders its buttons and ignores Escape", () => {
  const action = vi.fn();
  render(
    <Dialog
      type="warning"
      title="Unsaved"
      continueButton={action}
      closeButton={action}
      alternativeButton={{ label: "Discard", action }}
    />,
  );
  fireEvent.keyDown(screen.getByRole("dialog"), { key: "Escape" });
  expect(screen.getByRole("dialog").textContent).toBe(["Unsaved", "Cancel", "Discard", "Continue"].join(""));
  expect(action).not.toHaveBeenCalled();
});

test("an accordion is held open while forced, and closes for good when it loses its content", () => {
  const section = (content: string | null, forceOpen = false) => (
    <Accordion title="Title" forceOpen={forceOpen}>
      {content}
    </Accordion>
  );
  const isOpen = () => screen.queryByText("Content") !== null;
  const { rerender } = render(section("Content", true));
  fireEvent.click(screen.getByText("Title"));
  rerender(section("Content"));
  expect(isOpen()).toBe(true);
  rerender(section(null));
  rerender(section("Content"));
  expect(isOpen()).toBe(false);
});
