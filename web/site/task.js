// A teacher's task: its statement above the editor (as text, never as
// markup), its suite in the tests panel, the control that makes a task link,
// and the share link, which carries the task back with the student's program.
import { LONGEST_STATEMENT, placesPart, programFragment, taskFragment } from './link.js';
import { text } from './strings.js';

// `places()`: where the drawing's states were dragged, which both links keep.
export function startTask({ editor, tests, places }) {
  const shown = document.getElementById('task');
  const statementOut = document.getElementById('taskStatement');
  const field = document.getElementById('taskStatementField');
  const note = document.getElementById('taskMadeNote');
  const linkOut = document.getElementById('taskLinkOut');
  field.maxLength = LONGEST_STATEMENT;
  // The task the page holds: { suite: { name, bytes }, statement }, or null.
  let task = null;

  function showTask(given) {
    task = given;
    statementOut.textContent = given.statement;
    shown.hidden = given.statement === '';
    field.value = given.statement;
  }

  document.getElementById('taskMake').addEventListener('click', async () => {
    const suite = tests.currentSuite();
    if (!suite) {
      note.textContent = text('task.needSuite');
      linkOut.value = '';
      return;
    }
    showTask({ suite, statement: field.value });
    const url = new URL(window.location.href);
    url.hash = await taskFragment({ program: editor.current(), ...task }) + placesPart(places());
    history.replaceState(null, '', url);
    note.textContent = text('task.made');
    linkOut.value = url.href;
    await navigator.clipboard?.writeText(url.href).catch(() => {});
  });

  return {
    // The task a link carried: the statement shown, the suite in the panel.
    open(given) {
      showTask(given);
      tests.showSuite(given.suite.name, given.suite.bytes);
    },
    // The share link's fragment: the program, with the task when there is one.
    fragment: async (name, bytes) => (task ? await taskFragment({ program: { name, bytes }, ...task }) : await programFragment(name, bytes))
      + placesPart(places()),
  };
}
