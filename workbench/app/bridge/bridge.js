// Runs in every page before its own scripts, and offers the shell as `window.vumoShell`.

const pendingCalls = new Map();
const events = new EventTarget();

function takeCall(id) {
  const call = pendingCalls.get(id);
  pendingCalls.delete(id);
  return call;
}

const connected = new Promise((resolve) => {
  new QWebChannel(qt.webChannelTransport, ({ objects: { shell } }) => {
    shell.answered.connect((id, result) => takeCall(id)?.resolve(JSON.parse(result)));
    shell.refused.connect((id, reason) => takeCall(id)?.reject(new Error(reason)));
    shell.happened.connect((event) => events.dispatchEvent(new Event(event)));
    shell.greet();
    resolve(shell);
  });
});

window.vumoShell = Object.freeze({
  async invoke(procedure, args) {
    const shell = await connected;
    // Not a counter: after a reload, answers to the calls of the page before may still arrive.
    const id = crypto.randomUUID();
    return new Promise((resolve, reject) => {
      pendingCalls.set(id, { resolve, reject });
      shell.invoke(id, procedure, JSON.stringify(args));
    });
  },

  listen(event, listener) {
    const notify = () => listener();
    events.addEventListener(event, notify);
    return () => events.removeEventListener(event, notify);
  },
});
