// The save's notices over the stage: the text comes from the game in the player's language;
// the game closes a notice on the next tap anywhere, so the card takes no input of its own.
export class NoticeView {
  constructor(stage) {
    this.element = document.createElement('div');
    this.element.id = 'notice';
    this.element.innerHTML = '<div class="card"><p class="text"></p><p class="close"></p></div>';
    stage.appendChild(this.element);
  }

  apply(update) {
    if (!('notice' in update)) return;
    const notice = update.notice;
    this.element.classList.toggle('showing', !!notice);
    this.element.dataset.kind = notice?.kind ?? '';
    if (!notice) return;
    this.element.querySelector('.text').textContent = notice.text;
    this.element.querySelector('.close').textContent = notice.close;
  }
}
