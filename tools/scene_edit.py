#!/usr/bin/env python3
"""Edits assets/scene.json in place, one object per line, under a lock so that several
editors never lose each other's changes.

  scene_edit.py bind OBJECT HANDLER        bind OBJECT's button to a controller method
  scene_edit.py set OBJECT KEY JSON        set a key of OBJECT (rect, order, shown, image, ...)
  scene_edit.py add JSON [--after NAME]    add an object (appended, or after NAME)
  scene_edit.py show OBJECT                print OBJECT's line
"""
import fcntl
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, '..', 'assets', 'scene.json')
LOCK = os.path.join(tempfile.gettempdir(), 'knobless-scene-edit.lock')


def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(', ', ': '))


def write(doc, path):
    lines = ['{', '  "canvas": ' + dumps(doc['canvas']) + ',', '  "channels": [']
    lines.append(',\n'.join('    ' + dumps(c) for c in doc['channels']))
    lines.append('  ],')
    for key in ('sounds', 'pictures'):
        names = doc[key]
        lines.append(f'  "{key}": [')
        lines.append(',\n'.join('    ' + ', '.join(json.dumps(n, ensure_ascii=False) for n in names[i:i + 6])
                                for i in range(0, len(names), 6)))
        lines.append('  ],')
    lines.append('  "objects": [')
    lines.append(',\n'.join('    ' + dumps(o) for o in doc['objects']))
    lines.append('  ]')
    lines.append('}')
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix='.scene-', suffix='.json')
    with os.fdopen(fd, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    # mkstemp makes the file private; the scene keeps the mode it had, readable by the player
    os.chmod(tmp, os.stat(path).st_mode & 0o777 if os.path.exists(path) else 0o644)
    os.replace(tmp, path)


def find(doc, name):
    for o in doc['objects']:
        if o['name'] == name:
            return o
    sys.exit(f'scene_edit: no object named {name!r}')


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    with open(LOCK, 'w') as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        with open(SCENE, encoding='utf-8') as f:
            doc = json.load(f)
        verb = argv[1]
        if verb == 'bind' and len(argv) == 4:
            obj = find(doc, argv[2])
            obj.setdefault('button', {})['handler'] = argv[3]
        elif verb == 'set' and len(argv) == 5:
            find(doc, argv[2])[argv[3]] = json.loads(argv[4])
        elif verb == 'add' and len(argv) in (3, 5):
            new = json.loads(argv[2])
            if any(o['name'] == new['name'] for o in doc['objects']):
                sys.exit(f"scene_edit: {new['name']!r} already exists")
            at = len(doc['objects'])
            if len(argv) == 5 and argv[3] == '--after':
                at = doc['objects'].index(find(doc, argv[4])) + 1
            doc['objects'].insert(at, new)
        elif verb == 'show' and len(argv) == 3:
            print(dumps(find(doc, argv[2])))
            return
        else:
            sys.exit(__doc__)
        write(doc, SCENE)


if __name__ == '__main__':
    main(sys.argv)
