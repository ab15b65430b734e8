// Runs in every page before its own scripts, and makes it behave as a program's window rather than as a browser's.

// Find, caret browsing, developer tools, downloads, reload, source, open and print. Modifiers match exactly.
const BROWSER_SHORTCUTS = new Set([
  ...["f3", "ctrl+f", "ctrl+g", "ctrl+shift+g", "f7", "ctrl+shift+i", "ctrl+j", "shift+tab"],
  ...["f5", "ctrl+f5", "shift+f5", "ctrl+r", "ctrl+shift+r", "ctrl+u", "ctrl+o", "ctrl+p", "ctrl+shift+p"],
]);

window.addEventListener("keydown", (event) => {
  const modifiers = ["alt", "ctrl", "meta", "shift"].filter((modifier) => event[`${modifier}Key`]);
  if (BROWSER_SHORTCUTS.has([...modifiers, event.key?.toLowerCase()].join("+"))) {
    event.preventDefault();
  }
});

window.addEventListener("contextmenu", (event) => event.preventDefault());

function opensOutside(link, click) {
  if (link.protocol === "mailto:" || link.protocol === "tel:") {
    return true;
  }
  const isWebAddress = link.protocol === "http:" || link.protocol === "https:";
  return isWebAddress && (link.target === "_blank" || click.ctrlKey || click.shiftKey);
}

window.addEventListener("click", (click) => {
  const link = click.composedPath().find((node) => node instanceof HTMLAnchorElement);
  const isPlainLeftClick = click.button === 0 && !click.metaKey && !click.altKey && !click.defaultPrevented;
  if (link && isPlainLeftClick && opensOutside(link, click)) {
    click.preventDefault();
    window.vumoShell.invoke("open_url", { url: link.href });
  }
});
