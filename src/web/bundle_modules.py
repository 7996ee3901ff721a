"""Joins the page's own modules into one script, so the browser fetches one file instead of
a dozen before anything can run. Each module becomes a function whose result holds its
exports; the entry module stays at the top level (it may wait with a top-level await).
Written for the page's modules as they are: one-line imports and `export` before a
declaration. Imports of files that are not among them (the compiled handheld) stay imports."""
import re
from pathlib import Path

IMPORT = re.compile(r"^import\s+(?:\{([^}]*)\}|(\w+))\s+from\s+'\./([\w.]+)';\s*$", re.M)
EXPORT = re.compile(r'^export\s+(?:(default)\s+|(?:async\s+)?(?:class|function|const|let)\s+(\w+))',
                    re.M)


def _var(file):
    return '__' + re.sub(r'\W', '_', file)


def bundle(folder: Path, entry: str, files: set[str]) -> str:
    """The modules `files` of `folder`, reachable from `entry`, as one module."""
    order, outside = [], []

    def visit(file):
        if file in order:
            return
        for _, _, target in IMPORT.findall((folder / file).read_text()):
            if target in files:
                visit(target)
        order.append(file)

    def rewrite(text):
        def imported(match):
            names, default, target = match.groups()
            if target not in files:
                outside.append(match.group(0))
                return ''
            if default:
                return f'const {default} = {_var(target)}.default;'
            renamed = ', '.join(re.sub(r'(\w+)\s+as\s+(\w+)', r'\1: \2', n.strip())
                                for n in names.split(',') if n.strip())
            return f'const {{ {renamed} }} = {_var(target)};'
        return IMPORT.sub(imported, text)

    visit(entry)
    parts = []
    for file in order:
        text = rewrite((folder / file).read_text())
        if file == entry:
            parts.append(f'// {file}\n{text}')
            continue
        names = [n for d, n in EXPORT.findall(text) if n]
        has_default = any(d for d, _ in EXPORT.findall(text))
        text = EXPORT.sub(lambda m: 'const __default = ' if m.group(1) else m.group(0)[len('export'):].lstrip(), text)
        exports = names + (['default: __default'] if has_default else [])
        parts.append(f'// {file}\nconst {_var(file)} = (() => {{\n{text}\nreturn {{ {", ".join(exports)} }};\n}})();')
    return '\n'.join(sorted(set(outside)) + parts)
