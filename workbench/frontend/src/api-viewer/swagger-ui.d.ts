declare module "swagger-ui-dist/swagger-ui-es-bundle.js" {
  type Options = { domNode: HTMLElement; spec: object; validatorUrl: null };
  type Viewer = { specActions: { updateSpec(document: string): void } };

  export default function createViewer(options: Options): Viewer;
}
