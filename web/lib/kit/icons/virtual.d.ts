declare module 'virtual:tallora-icons' {
  const shapes: Readonly<Record<string, import('./svgShapes').IconShape>>;
  export default shapes;
}
