declare module "swagger-ui-dist/swagger-ui-es-bundle.js" {
  export type ViewerRequest = { url: string; headers: Record<string, string> };
  export type Viewer = {
    specActions: { updateSpec(document: string): void; updateJsonSpec(document: object): void };
    specSelectors: { specJson(): { toJS(): object } };
  };
  type Options = {
    domNode: HTMLElement;
    spec: object;
    validatorUrl: null;
    requestInterceptor: (request: ViewerRequest) => ViewerRequest;
    showMutatedRequest: boolean;
  };
  export default function createViewer(options: Options): Viewer;
}
